#include "puzzle/program_state.h"

int16_t MoveCount = 0;
bool ShowUpper = true;
bool ShowLower = true;
bool PresetMode = false;
double SolverProgress = 0.0;
