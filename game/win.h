// Scoring a solved game and the ten-best table in topten.dat.
#pragma once
#include <cstdint>
int won();
int get_status(std::int16_t current_point);
void remove_last(std::int16_t last_point);
int is_valid_name(const char* is_name);
