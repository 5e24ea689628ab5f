/*
 * Gives the tour its console questions, pauses, password store and mouse check. A text-screen
 * service can open with begin_service, ask through ask_line or password_for_prompt, and close with
 * back_to_menu. Passwords live in two function-local strings, one chosen by the user and one taken
 * from the environment, and tour_password prefers the chosen one. MouseAnswer objects form a chain
 * through current_answer, which need_mouse consults before it asks the driver itself.
 */
#include "apps/fifteen-tour/tour_prompts.h"

#include <cstdlib>

#include "platform/console/console.h"
#include "tools/tools.h"

namespace tour {
namespace {

constexpr std::size_t kLineSize = 256;
constexpr std::size_t kPasswordSize = 64;

// Kept in memory only, for this run.
std::string& chosen_password() {
    static std::string password;
    return password;
}

// A line typed with a star shown for each character.
std::string read_masked() {
    std::string typed;
    for (;;) {
        const int ch = pc::getch();
        if (ch == 0) {  // a key without a character
            pc::getch();
            continue;
        }
        if (ch == '\r' || ch == '\n') break;
        if (ch == '\b') {
            if (!typed.empty()) {
                typed.pop_back();
                // Steps back, overwrites the star with a space and steps back again.
                pc::cputs_plain("\b \b");
            }
            continue;
        }
        // Drops control characters, and any further character once 63 are held, without showing a
        // star.
        if (ch < 0x20 || ch == 0x7F || typed.size() + 1 >= kPasswordSize) continue;
        typed += static_cast<char>(ch);
        pc::putch_plain('*');
    }
    pc::putch_plain('\n');
    return typed;
}

}  // namespace

void begin_service(const char* title) {
    setdefaultmode();
    print2vdu(0, -1, title, 1, 15, 0);
    pc::gotoxy(1, 3);
}

std::string ask_line(const char* question) {
    pc::printf("%s", question);
    char line[kLineSize];
    if (pc::gets(line, sizeof line) == nullptr) return "";
    return line;
}

void wait_any_key() {
    if (pc::getch() == 0) pc::getch();
}

void back_to_menu() {
    pc::printf("\n\nPress Any Key To Go Back To The Menu...");
    wait_any_key();
}

bool ensure_mouse() {
    if (initmouse() == 0) return false;
    showmouseptr();
    return true;
}

namespace {
const MouseAnswer* current_answer = nullptr;
}  // namespace

// ensure_mouse runs before this object becomes the current one, and outer_ keeps the previous
// answer so that the destructor can restore it. Objects must therefore end in reverse order of
// creation, as locals do.
MouseAnswer::MouseAnswer() : there_(ensure_mouse()), outer_(current_answer) { current_answer = this; }

MouseAnswer::~MouseAnswer() { current_answer = outer_; }

bool need_mouse() {
    if (current_answer ? current_answer->there() : ensure_mouse()) return true;
    pc::printf("There is no mouse here.");
    back_to_menu();
    return false;
}

namespace {
std::string& environment_password() {
    static std::string password;
    return password;
}
}  // namespace

void take_password_from_environment() {
    const char* setting = std::getenv(kPasswordVariable);
    if (setting == nullptr) return;
    // Copied before unsetenv, because the text getenv points to belongs to the environment and may
    // not outlive the removal.
    environment_password() = setting;
    ::unsetenv(kPasswordVariable);
}

std::string tour_password() {
    if (!chosen_password().empty()) return chosen_password();
    take_password_from_environment();
    return environment_password();
}

bool set_tour_password() {
    pc::printf("Choose a password for the prompts (up to %zu characters).\n\nNew password: ", kPasswordSize - 1);
    const std::string first = read_masked();
    if (first.empty()) {
        pc::printf("\nNo password typed: nothing changed.");
        return false;
    }
    pc::printf("Once more: ");
    // Nothing is stored until both entries agree, so a typing mistake keeps the old password.
    if (read_masked() != first) {
        pc::printf("\nThe two did not match: nothing changed.");
        return false;
    }
    chosen_password() = first;
    pc::printf("\nPassword set for this run of the tour.");
    return true;
}

std::string password_for_prompt() {
    if (tour_password().empty()) {
        pc::printf("There is no password yet.\n\n");
        if (!set_tour_password()) return "";
        pc::printf("\n\n");
    }
    return tour_password();
}

}  // namespace tour
