/*
 * Passes the command line and theApp to platform::RunApplication and returns its result.
 */
#include "shell/Ortavel.h"

int main(int argc, char** argv)
{
    return platform::RunApplication(argc, argv, theApp);
}
