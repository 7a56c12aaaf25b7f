// The sample world as a program: the account, character and zone servers of
// the run command on 127.0.0.1, until the program is ended.
//   SampleServer [account port]      (6900 when not given)
#include <cstdio>
#include <cstdlib>

#include "platform/win/Win.h"
#include "tests/support/peer/SampleWorld.h"

int main(int argc, char** argv) {
    long port = 6900;
    if (argc > 2 || (argc == 2 && ((port = std::strtol(argv[1], nullptr, 10)) <= 0 || port > 65535))) {
        std::fprintf(stderr, "usage: SampleServer [account port]\n");
        return 2;
    }
    SampleWorld world(static_cast<std::uint16_t>(port));
    if (!world.Listening()) {
        std::fprintf(stderr, "sample server: cannot listen on 127.0.0.1 port %ld (in use?)\n", port);
        return 1;
    }
    world.Start();
    std::printf("sample server: account server on 127.0.0.1 port %u\n", world.AccountPort());
    std::fflush(stdout);
    std::size_t shown = 0;
    for (;;) {
        Sleep(500);
        const auto events = world.Events();
        for (; shown < events.size(); ++shown) std::printf("sample server: %s\n", events[shown].c_str());
        std::fflush(stdout);
    }
}
