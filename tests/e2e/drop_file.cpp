// Drops a file on an X window the way a file manager does: the XDND
// protocol from a source window of our own, the file offered as a
// text/uri-list and handed over when the window asks for it.
// Usage: drop_file WINDOW_ID FILE_URI
// Ends with 0 when the window took the drop, 1 when it refused it or did
// not answer within a few seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Sent in the top byte of the enter message's second long: 5 << 24 is 0x05000000.
constexpr long kXdndVersion = 5;

// Interned once per connection. With only_if_exists False the server creates a name it does not
// know, so comparing against these atoms works even when no other client has used them yet.
struct Atoms {
  explicit Atoms(Display* d)
      : aware(XInternAtom(d, "XdndAware", False)),
        enter(XInternAtom(d, "XdndEnter", False)),
        position(XInternAtom(d, "XdndPosition", False)),
        status(XInternAtom(d, "XdndStatus", False)),
        drop(XInternAtom(d, "XdndDrop", False)),
        finished(XInternAtom(d, "XdndFinished", False)),
        leave(XInternAtom(d, "XdndLeave", False)),
        selection(XInternAtom(d, "XdndSelection", False)),
        action_copy(XInternAtom(d, "XdndActionCopy", False)),
        uri_list(XInternAtom(d, "text/uri-list", False)) {}
  Atom aware, enter, position, status, drop, finished, leave, selection, action_copy, uri_list;
};

// Sends one client message of five longs. In format 32 Xlib takes the data as C longs, even where
// a long has 64 bits. The flush puts the message on the wire at once instead of leaving it in
// Xlib's output buffer.
void Send(Display* d, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = target;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  // With an empty event mask the server delivers to the client that created the target window,
  // whatever events that client selected.
  XSendEvent(d, target, False, NoEventMask, &event);
  XFlush(d);
}

// The next event, or false after the deadline.
bool NextEvent(Display* d, XEvent& event, std::chrono::steady_clock::time_point deadline) {
  // Xlib may already hold events it has read from the socket, and poll would not see those, so its
  // queue is asked first. The loop asks again after each wake because readable data need not be an
  // event.
  while (XPending(d) == 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Also keeps a negative timeout from poll, which would then wait without end.
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(d), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
  XNextEvent(d, &event);
  return true;
}

// Hands the uri list to a window that asks for the selection.
void Answer(Display* d, const XSelectionRequestEvent& request, const Atoms& atoms,
            const std::string& uris) {
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // None tells the requestor that the conversion was refused; it stays so for any target but the
  // two below.
  reply.xselection.property = None;
  if (request.target == atoms.uri_list || request.target == XA_STRING) {
    // Old clients may name no property; the convention is then to use the target atom as the
    // property.
    const Atom property = request.property != None ? request.property : request.target;
    XChangeProperty(d, request.requestor, property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()),
                    static_cast<int>(uris.size()));
    // Set only after the data is stored, since the requestor reads the property as soon as the
    // notification arrives.
    reply.xselection.property = property;
  }
  XSendEvent(d, request.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: drop_file WINDOW_ID FILE_URI\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "drop_file: no display\n");
    return 2;
  }
  // Base 0 takes the id in decimal or in hexadecimal with 0x.
  const Window target = std::strtoul(argv[1], nullptr, 0);
  // Each line of a text/uri-list ends in CR LF, the last one too.
  const std::string uris = std::string(argv[2]) + "\r\n";
  const Atoms atoms(d);
  // Never mapped: it only identifies the drag's source and owns the selection, so that selection
  // requests come to this connection.
  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  // Owned before the first message, because a window may ask for the data as soon as the drag
  // enters it.
  XSetSelectionOwner(d, atoms.selection, source, CurrentTime);

  XWindowAttributes attributes{};
  XGetWindowAttributes(d, target, &attributes);
  int root_x = 0;
  int root_y = 0;
  Window child = 0;
  // The position message needs root coordinates. For a 640 x 480 window whose inside starts at
  // (100, 50), the centre is (420, 290).
  XTranslateCoordinates(d, target, DefaultRootWindow(d), attributes.width / 2,
                        attributes.height / 2, &root_x, &root_y, &child);

  // One deadline for the whole exchange; later events do not extend it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Bit 0 of the second long stays clear: the types offered fit in the message itself, here one
  // and two empty places.
  Send(d, target, atoms.enter, static_cast<long>(source), kXdndVersion << 24,
       static_cast<long>(atoms.uri_list), 0, 0);
  // The point goes in one long, x in the high 16 bits and y in the low 16.
  Send(d, target, atoms.position, static_cast<long>(source), 0, (root_x << 16) | root_y,
       CurrentTime, static_cast<long>(atoms.action_copy));
  bool dropped = false;
  XEvent event;
  while (NextEvent(d, event, deadline)) {
    // Only the first status decides; once the drop is sent, later ones are passed over.
    if (event.type == ClientMessage && event.xclient.message_type == atoms.status && !dropped) {
      // Bit 0 of the status says whether the window would accept a drop at this point.
      if ((event.xclient.data.l[1] & 1) == 0) {
        Send(d, target, atoms.leave, static_cast<long>(source), 0, 0, 0, 0);
        std::fprintf(stderr, "drop_file: the window refuses the drop\n");
        return 1;
      }
      Send(d, target, atoms.drop, static_cast<long>(source), 0, CurrentTime, 0, 0);
      dropped = true;
    } else if (event.type == SelectionRequest) {
      // Served at any moment of the exchange, before or after the drop, and as often as asked.
      Answer(d, event.xselectionrequest, atoms, uris);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      XCloseDisplay(d);
      return 0;
    }
  }
  std::fprintf(stderr, "drop_file: the window did not answer\n");
  return 1;
}
