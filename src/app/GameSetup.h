#pragma once

namespace bl {
class Runner;
}

// Registers the game's components and its report with the engine's runner.
void registerGame(bl::Runner& runner);
