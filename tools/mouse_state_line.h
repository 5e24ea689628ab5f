/// \file
/// The mouse-state line of the menu toolkit. Kept apart from tools.h: its
/// name, test, would clash with the test suite's namespace.
#pragma once

/// Shows "Button:%d,Row:%d,Column %d" on row 1 for 100 ms, then clears the
/// screen and repaints the menu bar. Always 0.
int test(int b, int r, int c);
