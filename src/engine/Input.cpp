/*
 * Holds the one input state that the Input getters read.
 */
#include "engine/Input.h"

InputState& Input::State() {
    static InputState state;
    return state;
}
