/* The anchor of the start-up benchmark: a plain C program on ncursesw that
 * shows one screen (a title, a coloured bar and a line of text on an 80x25
 * terminal, as the game's start screen does) and then waits for a key. */
#include <curses.h>
#include <locale.h>

int main(void) {
    setlocale(LC_ALL, "");
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    curs_set(0);
    start_color();
    init_pair(1, COLOR_WHITE, COLOR_BLUE);
    init_pair(2, COLOR_YELLOW, COLOR_BLACK);
    attron(COLOR_PAIR(2) | A_BOLD);
    mvaddstr(10, 30, "A PLAIN NCURSES SCREEN");
    attroff(COLOR_PAIR(2) | A_BOLD);
    attron(COLOR_PAIR(1));
    for (int column = 10; column < 70; ++column) mvaddch(12, column, ' ');
    attroff(COLOR_PAIR(1));
    mvaddstr(14, 28, "press any key to leave");
    refresh();
    getch();
    endwin();
    return 0;
}
