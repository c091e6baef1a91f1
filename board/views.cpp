#include "board/views.h"

#include "board/angles.h"

namespace board {

void OnGridButtonClicked(WindowState& state) {
  state.modes.grid = !state.modes.grid;
}

void OnReadoutBoxClicked(WindowState& state, int index) {
  if (index == 0) {
    if (!state.modes.angleShown) RecomputeAngles(state);
    state.modes.angleShown = !state.modes.angleShown;
    return;
  }
  // The total recomputes on hiding as well as on showing.
  RecomputeAngles(state);
  state.modes.totalShown = !state.modes.totalShown;
}

}  // namespace board
