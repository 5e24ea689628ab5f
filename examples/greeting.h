// What the example program shows: a message box on the emulated PC's text
// screen. Returns the character of the key that dismissed it.
#pragma once

int greeting();
