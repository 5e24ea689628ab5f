// What the example program shows on the emulated PC's text screen: a menu
// bar, a password prompt, then a message box with the verdict. The password is the
// caller's (none: the box says how to set one). Returns the character of the
// key that dismissed the box.
#pragma once

int greeting(const char* password);
