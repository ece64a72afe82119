// The entry of both builds; ORTAVEL_BUILT_GAME tells them apart (1 for the
// game build, 0 for the test build).
#include "runtime/Runtime.h"

int main()
{
    g_BuiltGame = ORTAVEL_BUILT_GAME;
    return WinMain(SW_SHOWNORMAL);
}
