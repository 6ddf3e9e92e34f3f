# A private cupsd for the printing tests, sourced after xvfb_session.sh:
# it listens only on a unix socket in the given folder, browses nothing,
# asks no password, and keeps its spool, state and logs there.

# Writes DIR/cupsd.conf and DIR/cups-files.conf; DIR/bin is its ServerBin.
write_cupsd_config() {
  local cups="$1"
  cat >"$cups/cupsd.conf" <<EOF_CONF
Listen $cups/cups.sock
Browsing Off
WebInterface No
Printcap $cups/printcap
LogLevel info
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF_CONF
  cat >"$cups/cups-files.conf" <<EOF_FILES
ServerRoot $cups
ServerBin $cups/bin
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
EOF_FILES
}

# Starts CUPSD (the daemon's path) on DIR's configuration, sets CUPSD_PID
# and CUPS_SERVER, and waits until it answers; ends the test when it does
# not start.
start_cupsd() {
  local cupsd="$1" cups="$2"
  "$cupsd" -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
  CUPSD_PID=$!
  export CUPS_SERVER="$cups/cups.sock"
  for _ in $(seq 100); do
    lpstat -r >/dev/null 2>&1 && break
    kill -0 "$CUPSD_PID" 2>/dev/null || break
    sleep 0.05
  done
  lpstat -r >/dev/null 2>&1 || {
    echo "cupsd did not start"
    cat "$cups/log/cupsd.out" "$cups/log/error_log" 2>/dev/null || true
    exit 1
  }
}
