#include "platform/sdl/xlib_library.h"

#include "platform/host/shared_library.h"

namespace pc::xlib {
namespace {

struct Loaded {
    SharedLibrary library{"libX11.so.6"};
    Functions table;
    bool complete = library.find(table.XConnectionNumber, "XConnectionNumber") &&
                    library.find(table.XEventsQueued, "XEventsQueued") &&
                    library.find(table.XSetIOErrorHandler, "XSetIOErrorHandler");
    // Optional: an older libX11 leaves it null.
    bool exit_handler = library.find(table.XSetIOErrorExitHandler, "XSetIOErrorExitHandler");
};

}  // namespace

const Functions* functions() {
    // Never closed: the display connection it serves lives as long as SDL's.
    static const Loaded* loaded = new Loaded;
    return loaded->complete ? &loaded->table : nullptr;
}

}  // namespace pc::xlib
