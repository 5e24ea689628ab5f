// The ten-best table in topten.dat, as the win handling works on it: the
// record buffer, the open file, and how the last table operation ended.
#pragma once
#include "game/records/file_handle.h"
#include "game/records/topten_codec.h"

extern save_record topten;                 // the buffer of every read and write
extern records::FileHandle topten_fp;      // topten.dat while a win is handled
constexpr unsigned long topten_size = records::kTopTenSize;  // 26

// get_status, remove_last and is_valid_name return plain results; when the
// file failed them underneath, this says how (reset by get_status).
enum class TopTenFault { none, read, write };
TopTenFault topten_fault();
