/*
 * Hands the process arguments to GameApp::Main and returns its exit code.
 */
#include "app/GameApp.h"

#include "platform/engine/CommandLine.h"

int main(int argc, char** argv)
{
    return Brenso::App::GameApp::Main(Brenso::Engine::CommandLine::Arguments(argc, argv));
}
