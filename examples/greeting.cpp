#include "greeting.h"

#include "tools/tools.h"

int greeting(const char* password) {
    cls();
    fillcolor(0, 0, 24, 79, ' ', 1, 7, 0);  // a blue screen behind it
    const char* verdict = "Set HELLO_PASSWORD to try the prompt";
    if (password) verdict = get_pw(6, 22, password) ? "Password accepted" : "Wrong password";
    return messagebox(10, 22, verdict, "HELLO ", 219, 4, 7, 0, 0);
}
