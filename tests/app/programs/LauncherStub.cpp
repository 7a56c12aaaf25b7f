// Stands in for the launcher: notes that it was started in "launched.txt".
#include "platform/win/Win.h"
#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    if (FILE* f = std::fopen("launched.txt", "wb")) {
        std::fputs(commandLine, f);
        std::fclose(f);
    }
    return 0;
}
