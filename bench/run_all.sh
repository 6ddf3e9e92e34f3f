#!/usr/bin/env bash
# Runs every benchmark of bench/ and the whole-program measurement (with
# mtPaint, GrafX2 and GrafX2 on SDL's software renderer measured the same
# way where they are installed) and writes docs/performance.md: each figure
# against its target in bench/targets.tsv, with the peers of the same run
# beside it and our figure's ratio to each.
# Usage: bench/run_all.sh [--note TEXT] [--out FILE] [BUILD_FOLDER]
#   BUILD_FOLDER  a configured build, Release for figures worth keeping
#                 (default: build); the programs are built in it first.
#   --note TEXT   a sentence for the head of the page (what else ran).
#   --table-only  writes the page again from the last run's results.
#   BENCH_REPETITIONS=N  repetitions of each benchmark, the median kept (3).
#   BUILD_JOBS=N  parallel jobs of the build (all the cores).
# Every benchmark first checks that the work it times gives the right
# result. A benchmark error (a wrong result, "wrong result: ...") other than
# a skip for what this machine lacks ("not on this machine: ..."), or a
# benchmark program that failed, makes this script exit with 1 once the
# page is written, the page listing them under "Missed in this run".
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
note=""
table_only=""
out="$root/docs/performance.md"
while [ $# -gt 0 ]; do
  case "$1" in
    --note) note="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --table-only) table_only=1; shift ;;
    *) break ;;
  esac
done
build="$(cd "${1:-build}" && pwd)"
repetitions="${BENCH_REPETITIONS:-3}"
results="$build/bench/results"
status="$results/status.tsv"  # program <TAB> what happened
build_type="$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")"
# Builds and runs everything into $results.
measure() {
  rm -rf "$results"
  mkdir -p "$results"

  local benches=() bench program code peer started load_before load_after
  for source in "$here"/*_bench.cpp; do benches+=("$(basename "$source" .cpp)"); done
  [ "$build_type" = "Release" ] || echo "run_all: $build is a ${build_type:-default} build, not Release" >&2
  echo "run_all: building ${benches[*]} program_probe pintaveloz in $build"
  cmake --build "$build" -j"${BUILD_JOBS:-$(nproc)}" --target pintaveloz program_probe "${benches[@]}" \
    >"$results/build.log" 2>&1 || { tail -n 30 "$results/build.log"; exit 1; }

  started="$(date -u '+%Y-%m-%d %H:%M UTC')"
  load_before="$(cut -d' ' -f1-3 /proc/loadavg)"
  : >"$status"
  for bench in "${benches[@]}"; do
    echo "run_all: $bench"
    if "$build/bench/$bench" --benchmark_repetitions="$repetitions" \
      --benchmark_report_aggregates_only=true --benchmark_out="$results/$bench.json" \
      --benchmark_out_format=json >"$results/$bench.txt" 2>&1; then
      printf '%s\tran\n' "$bench" >>"$status"
    else
      printf '%s\tfailed (exit %s, see bench/results/%s.txt)\n' "$bench" "$?" "$bench" >>"$status"
    fi
  done

  # The whole program, then each peer the same way.
  for program in pintaveloz mtpaint grafx2 grafx2-software; do
    echo "run_all: the window of $program"
    peer=()
    [ "$program" = pintaveloz ] || peer=(--peer "$program")
    code=0
    "$here/measure_program.sh" --figures "${peer[@]}" "$build" >"$results/probe-$program.tsv" \
      2>"$results/probe-$program.err" || code=$?
    case "$code" in
      0) printf 'probe-%s\tran\n' "$program" >>"$status" ;;
      3) printf 'probe-%s\tnot installed (apt-get install %s)\n' "$program" "${program%-software}" \
         >>"$status"
         echo "run_all: peer $program not installed (apt-get install ${program%-software}), skipped" ;;
      *) printf 'probe-%s\tfailed (exit %s: %s)\n' "$program" "$code" \
           "$(tail -n 1 "$results/probe-$program.err")" >>"$status" ;;
    esac
  done
  load_after="$(cut -d' ' -f1-3 /proc/loadavg)"
  printf 'started=%q\nload_before=%q\nload_after=%q\nrepetitions=%q\n' \
    "$started" "$load_before" "$load_after" "$repetitions" >"$results/run.env"
}

[ -n "$table_only" ] || measure
source "$results/run.env"

# Google Benchmark's JSON, one key a line, flattened to
# program <TAB> name <TAB> field <TAB> value <TAB> time unit.
figures="$results/figures.tsv"
for json in "$results"/*_bench.json; do
  [ -f "$json" ] || continue
  awk -v program="$(basename "$json" .json)" '
    function flush(  k) {
      if (name == "" || (aggregate != "" && aggregate != "median")) return
      if (error != "") { printf "%s\t%s\terror\t%s\t-\n", program, name, error; return }
      for (k in value) printf "%s\t%s\t%s\t%s\t%s\n", program, name, k, value[k], unit
    }
    /^    {/ { in_run = 1; name = run_name = aggregate = error = unit = ""; split("", value); next }
    /^    }/ { if (in_run) { if (run_name != "") name = run_name; flush() } in_run = 0; next }
    in_run && match($0, /"[^"]+": /) {
      key = substr($0, RSTART + 1, RLENGTH - 4)
      rest = substr($0, RSTART + RLENGTH); sub(/,$/, "", rest)
      if (rest ~ /^"/) { gsub(/^"|"$/, "", rest) }
      if (key == "name") name = rest
      else if (key == "run_name") run_name = rest
      else if (key == "aggregate_name") aggregate = rest
      else if (key == "time_unit") unit = rest
      else if (key == "error_message") error = rest
      else if (rest ~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/) value[key] = rest
    }' "$json"
done >"$figures"

mkdir -p "$(dirname "$out")"
cpu="$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)"
compiler="$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$build/CMakeCache.txt")"
compiler="$("$compiler" --version | head -n 1)"
awk -F'\t' -v started="$started" -v cpu="$cpu" -v cores="$(nproc)" -v note="$note" \
  -v load_before="$load_before" -v load_after="$load_after" -v build_type="$build_type" \
  -v compiler="$compiler" -v repetitions="$repetitions" '
  FILENAME ~ /status.tsv$/ { status[$1] = $2; next }
  FILENAME ~ /figures.tsv$/ {
    n = ++count[$1]; bench_name[$1, n] = $2; bench_field[$1, n] = $3
    bench_value[$1, n] = $4; bench_unit[$1, n] = $5
    if ($3 == "error" && $4 !~ /^not on this machine/ && !(($1, $2) in wrong_seen)) {
      wrong_seen[$1, $2] = 1
      wrong[++wrong_count] = $1 " " $2 ": " $4
    }
    next
  }
  FILENAME ~ /probe-[a-z0-9-]+\.tsv$/ {
    program = FILENAME; sub(/.*probe-/, "", program); sub(/\.tsv$/, "", program)
    probe[program, $1] = $2
    if (program == "pintaveloz" && $1 ~ /^rss_of:/) resident_file[++resident_files] = $1
    next
  }
  /^#/ || NF < 8 { next }
  { rows++; for (i = 1; i <= 8; i++) target[rows, i] = $i }

  function seconds_in(unit) {
    return unit == "ns" ? 1e-9 : unit == "us" ? 1e-6 : unit == "ms" ? 1e-3 : unit == "s" ? 1 : 0
  }
  # A benchmark figure in the unit of its target.
  function in_unit(v, field, time_unit, unit) {
    if (field == "real_time" || field == "cpu_time") return v * seconds_in(time_unit) / seconds_in(unit)
    if (unit == "M/s") return v / 1e6
    if (seconds_in(unit) > 0) return v / seconds_in(unit)  # a counter in seconds
    if (unit == "MB" && field ~ /_kB$/) return v / 1024
    return v
  }
  function shown(v) {
    if (v == "") return "-"
    v += 0
    if (v >= 100 || v == int(v)) return sprintf("%.0f", v)
    if (v >= 10) return sprintf("%.1f", v)
    if (v >= 1) return sprintf("%.2f", v)
    return sprintf("%.3g", v)
  }
  function met(v, bound, goal) {
    if (v == "") return "-"
    ok = bound == "<=" ? v + 0 <= goal + 0 : v + 0 >= goal + 0
    if (!ok) missed[++missed_count] = current
    return ok ? "yes" : "**no**"
  }
  function absent(program) {
    return program in status ? status[program] : "no such program"
  }
  # Seconds per iteration of one benchmark, or "" when it did not run.
  function bench_seconds(program, name,  i) {
    for (i = 1; i <= count[program]; i++)
      if (bench_name[program, i] == name && bench_field[program, i] == "real_time")
        return bench_value[program, i] * seconds_in(bench_unit[program, i])
    return ""
  }
  function window_cell(program, key, unit) {
    if ((program, key) in probe) return shown(probe[program, key]) " " unit
    s = absent("probe-" program)
    return s == "ran" ? "-" : s
  }
  # The unit of a probe figure, from its name.
  function probe_unit(key) {
    return key ~ /_ms$/ ? "ms" : key ~ /_pct$/ ? "%" : key ~ /_mb$/ ? "MB" : ""
  }
  # Ours over the peer figure, "" when either is missing or the peer figure is 0.
  function probe_ratio(ours_key, peer, peer_key) {
    if (!(("pintaveloz", ours_key) in probe) || !((peer, peer_key) in probe)) return ""
    if (probe[peer, peer_key] + 0 <= 0 || probe["pintaveloz", ours_key] + 0 < 0) return ""
    return probe["pintaveloz", ours_key] / probe[peer, peer_key]
  }
  # A peer figure with ours over it; a stroke that left no ink says so.
  function peer_cell(peer, ours_key, peer_key,  cell, ratio) {
    cell = window_cell(peer, peer_key, probe_unit(peer_key))
    ratio = probe_ratio(ours_key, peer, peer_key)
    if (ratio != "") cell = cell " (ours " shown(ratio) "x)"
    if (peer_key == "stroke_cpu_pct" && (peer, "stroke_changed_px") in probe &&
        probe[peer, "stroke_changed_px"] + 0 < 100) cell = cell ", **painted nothing**"
    return cell
  }

  END {
    print "# Performance"
    print ""
    print "Written by `bench/run_all.sh` (do not edit by hand): every benchmark of `bench/` and the"
    print "whole program under Xvfb, each figure against its target from the issues, with the"
    print "peers measured in the same run."
    print ""
    printf "Measured %s on %s (%d cores), %s build, %s; benchmark figures are the median of %d\n", \
      started, cpu, cores, build_type, compiler, repetitions
    printf "runs. Load average %s at the start, %s at the end.", load_before, load_after
    if (note != "") printf " %s", note
    print ""
    print ""
    print "## The whole program under Xvfb"
    print ""
    print "`bench/measure_program.sh` on a private Xvfb of 1600 x 1200 (PINTAVELOZ at 2x). The peers"
    print "are started the same way in a home folder of their own: mtPaint with its paint tool chosen"
    print "(F4), GrafX2 as installed (SDL draws it through OpenGL, which Mesa runs on the processor"
    print "under Xvfb) and on SDL'"'"'s software renderer with its window surface an X image"
    print "(`SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0`), the fair peer for our"
    print "software scan-out. The pointer moves over the middle of their window, the stroke follows"
    print "the same moves with the left button held (it must change at least 100 pixels, or the cell"
    print "says it painted nothing) and the button is held still at its centre. A peer'"'"'s cell gives"
    print "its figure and ours over it (below 1: PINTAVELOZ uses less); a target in x is that ratio."
    print ""
    print "| figure | target | PINTAVELOZ | met | mtPaint | GrafX2 | GrafX2 (software) | issue |"
    print "|---|---|---|---|---|---|---|---|"
    for (r = 1; r <= rows; r++) {
      if (target[r, 1] != "probe" && target[r, 1] != "probe-ratio") continue
      key = target[r, 2]; current = target[r, 8]; goal = target[r, 4] " " target[r, 5] " " target[r, 6]
      peer_key = key
      if (target[r, 1] == "probe-ratio") {
        # OURS[|THEIRS]:PEER, our figure over the peer program'"'"'s.
        against = key; sub(/.*:/, "", against); sub(/:[^:]*$/, "", key)
        peer_key = key; if (key ~ /\|/) { sub(/\|.*/, "", key); sub(/.*\|/, "", peer_key) }
        v = probe_ratio(key, against, peer_key)
        goal = goal " " (against == "mtpaint" ? "mtPaint" : against)
        ours = window_cell("pintaveloz", key, probe_unit(key))
        if (v != "") ours = ours " (" shown(v) "x)"
      } else {
        v = ((("pintaveloz", key) in probe) ? probe["pintaveloz", key] : "")
        ours = window_cell("pintaveloz", key, target[r, 6])
      }
      printf "| %s | %s | %s | %s | %s | %s | %s | %s |\n", target[r, 8], goal, ours, \
        met(v, target[r, 4], target[r, 5]), peer_cell("mtpaint", key, peer_key), \
        peer_cell("grafx2", key, peer_key), peer_cell("grafx2-software", key, peer_key), target[r, 7]
    }
    print ""
    if (resident_files) {
      print "Where PINTAVELOZ'"'"'s resident memory lies after every tool and dialog has been used once:"
      printf "%s MB resident (anonymous %s, mapped files %s, shared %s), the largest shares by file:\n", \
        shown(probe["pintaveloz", "rss_now_mb"]), shown(probe["pintaveloz", "rss_anon_mb"]), \
        shown(probe["pintaveloz", "rss_file_mb"]), shown(probe["pintaveloz", "rss_shmem_mb"])
      line = ""
      for (i = 1; i <= resident_files; i++) {
        name = resident_file[i]; sub(/^rss_of:/, "", name)
        line = line (i > 1 ? ", " : "") name " " shown(probe["pintaveloz", resident_file[i]])
      }
      print line " (MB; \"SYSV\" is the shared image the window is shown from)."
      print ""
    }
    print "## Benchmarks"
    print ""
    print "Google Benchmark programs in `bench/`, in process. A ratio is the peer'"'"'s time over ours"
    print "on the same file in the same run (SDL2_image in process, netpbm as programs)."
    print ""
    print "| figure | benchmark | target | measured | met | issue |"
    print "|---|---|---|---|---|---|"
    for (r = 1; r <= rows; r++) {
      source = target[r, 1]; figure = target[r, 2]; field = target[r, 3]
      bound = target[r, 4]; goal = target[r, 5]; unit = target[r, 6]
      if (source == "probe" || source == "probe-ratio") continue
      if (source == "ratio") {
        program = figure; sub(/:.*/, "", program)
        pair = figure; sub(/^[^:]*:/, "", pair); split(pair, names, "|")
        peer_s = bench_seconds(program, names[1]); ours_s = bench_seconds(program, names[2])
        current = target[r, 8] " (" names[1] ")"
        if (peer_s == "" || ours_s == "" || ours_s == 0) {
          printf "| %s | %s | %s %s %s | %s | - | %s |\n", target[r, 8], names[2], bound, goal, \
            unit, (status[program] == "ran" ? "peer not measured" : absent(program)), target[r, 7]
          continue
        }
        ratio = peer_s / ours_s
        printf "| %s | %s | %s %s %s | %s x (peer %s ms) | %s | %s |\n", target[r, 8], names[2], \
          bound, goal, unit, shown(ratio), shown(peer_s * 1000), met(ratio, bound, goal), target[r, 7]
        continue
      }
      found = 0
      for (i = 1; i <= count[source]; i++) {
        name = bench_name[source, i]
        if (name !~ ("^(" figure ")$") || bench_field[source, i] != field) continue
        found++
        current = target[r, 8] " (" name ")"
        v = in_unit(bench_value[source, i], field, bench_unit[source, i], unit)
        printf "| %s | %s | %s %s %s | %s %s | %s | %s |\n", target[r, 8], name, bound, goal, \
          unit, shown(v), unit, met(v, bound, goal), target[r, 7]
      }
      split("", shown_error)
      for (i = 1; i <= count[source]; i++)
        if (bench_name[source, i] ~ ("^(" figure ")$") && bench_field[source, i] == "error" &&
            !(bench_name[source, i] in shown_error)) {
          found++
          shown_error[bench_name[source, i]] = 1
          printf "| %s | %s | %s %s %s | %s: %s | %s | %s |\n", target[r, 8], \
            bench_name[source, i], bound, goal, unit, \
            (bench_value[source, i] ~ /^not on this machine/ ? "skipped" : "**failed**"), \
            bench_value[source, i], (bench_value[source, i] ~ /^not on this machine/ ? "-" : "**no**"), \
            target[r, 7]
        }
      if (!found)
        printf "| %s | %s | %s %s %s | %s | - | %s |\n", target[r, 8], figure, bound, goal, unit, \
          (status[source] == "ran" ? "no such benchmark" : absent(source)), target[r, 7]
    }
    print ""
    print "## Missed in this run"
    print ""
    for (program in status)
      if (status[program] ~ /^failed/ && program !~ /^probe-/)
        failed_programs[++failed_count] = program ": " status[program]
    if (!missed_count && !wrong_count && !failed_count) print "None."
    for (i = 1; i <= missed_count; i++) print "- " missed[i]
    for (i = 1; i <= wrong_count; i++) print "- **failed**, " wrong[i]
    for (i = 1; i <= failed_count; i++) print "- **failed**, " failed_programs[i]
    print ""
    print "Raw output: `bench/results/` of the build folder (one JSON and one text file per program)."
  }
' "$status" "$figures" "$results"/probe-*.tsv "$here/targets.tsv" >"$out"
echo "run_all: wrote $out"

# A benchmark that timed a wrong result (or failed otherwise), or a
# benchmark program that did not run to its end, fails the run.
wrong="$(awk -F'\t' '$3 == "error" && $4 !~ /^not on this machine/ && !seen[$1 FS $2]++ {
  print "  " $1 " " $2 ": " $4 }' "$figures")"
failed="$(awk -F'\t' '$1 !~ /^probe-/ && $2 ~ /^failed/ { print "  " $1 ": " $2 }' "$status")"
if [ -n "$wrong$failed" ]; then
  echo "run_all: FAILED, benchmarks that gave a wrong result or did not run:" >&2
  [ -z "$wrong" ] || echo "$wrong" >&2
  [ -z "$failed" ] || echo "$failed" >&2
  exit 1
fi
