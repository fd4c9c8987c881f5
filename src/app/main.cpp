#include <cstdio>

int main() {
    std::puts("birdlands");
    return 0;
}
