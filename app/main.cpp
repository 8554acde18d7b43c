/*
 * Hands the command line to RunMain and returns its result.
 */
#include "GameApp.h"

int main(int argc, char** argv) {
    return Vantorel::App::RunMain(argc, argv);
}
