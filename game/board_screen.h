// The board screen: frame, labels, counter, grid, tile numbers.
#pragma once
int prnbox();
int draw_graphics();
int display_numbers();
