// The game's executable. Until the shell exists it only says what it is.
#include <cstdio>

int main() {
    std::puts("pell_ridge");
    return 0;
}
