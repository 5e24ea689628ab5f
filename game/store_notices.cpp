/*
 * Tells the player of store failures: a box for the notice, and a console line only for the two
 * refusals recognised by their errno value.
 */
#include "game/store_notices.h"

#include "game/records/file_handle.h"
#include "platform/console/console.h"
#include "tools/tools.h"

void store_notice(const char* message) { messagebox(10, 40, message, "ERROR ", '*', 2, 0, 14, 0); }

void print_refusal_reason(const char* file, int error) {
    if (records::is_link_refusal(error))
        pc::printf("\n\t\t%s IS A LINK TO ANOTHER FILE, WHICH IS LEFT AS IT IS", file);
    else if (records::is_not_a_file(error))
        pc::printf("\n\t\t%s IS NOT A FILE OF RECORDS", file);
}
