// Thin wrappers over the mouse driver (interrupt 33h), sharing the toolkit's
// register blocks i, o and s.
#include "platform/bios/far_pointer.h"
#include "tools/tools.h"

pc::REGS i, o;
pc::SREGS s;

int initmouse() {
    i.x.ax = 0;
    pc::int86(0x33, &i, &o);
    // The driver answers FFFFh when it is installed, which the signed cast turns into -1; 0 means
    // no driver.
    return static_cast<std::int16_t>(o.x.ax);
}

void showmouseptr() {
    i.x.ax = 1;
    pc::int86(0x33, &i, &o);
}

// Function 7 limits the horizontal range and function 8 the vertical, so x is horizontal here,
// while getmousepos stores the vertical position in *x.
void restrictmouseptr(int x1, int y1, int x2, int y2) {
    i.x.ax = 7;
    i.x.cx = static_cast<std::uint16_t>(x1);
    i.x.dx = static_cast<std::uint16_t>(x2);
    pc::int86(0x33, &i, &o);
    i.x.ax = 8;
    i.x.cx = static_cast<std::uint16_t>(y1);
    i.x.dx = static_cast<std::uint16_t>(y2);
    pc::int86(0x33, &i, &o);
}

int getmousepos(int* button, int* x, int* y) {
    i.x.ax = 3;
    pc::int86(0x33, &i, &o);
    *button = o.x.bx;
    *x = static_cast<std::int16_t>(o.x.dx);  // vertical
    *y = static_cast<std::int16_t>(o.x.cx);  // horizontal
    return 0;
}

void changecursor(const std::uint16_t* shape) {
    i.x.ax = 9;
    i.x.bx = 0;
    i.x.cx = 0;
    i.x.dx = pc::FP_OFF(shape);
    // The driver reads the shape through ES:DX, so this call needs int86x, which also loads
    // segment registers.
    s.es = pc::FP_SEG(shape);
    pc::int86x(0x33, &i, &o, &s);
}
