// The closing curtains of the graphics scenes: two bars in the current fill
// style that close on a box from both sides, 8 pixels a step, with a short
// rising tone per step.
#pragma once

// Steps while i < meet or j > meet: the left curtain from `left` to
// (i - 1) * 8, 10 ms, the right curtain from (j - 1) * 8 to `right`, then a
// 10 ms tone of hz_per_i * i + hz_base; i rises and j falls by one a step.
void close_curtains(int left, int top, int right, int bottom, int i, int j, int meet, int hz_per_i,
                    int hz_base);
