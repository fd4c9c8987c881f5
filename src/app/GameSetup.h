#pragma once
// app/: the composition root. It calls each folder's registration in the folder order, adds the
// game's sections to the engine's report, and holds the desktop's and the browser's mains.

namespace bl {
class Runner;
}

// Registers the game's components and its report with the engine's runner.
void registerGame(bl::Runner& runner);
