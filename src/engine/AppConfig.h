#pragma once
// What the engine needs to know of the game it runs, handed in by the game: the engine itself
// names no game, no screen size and no camera.
#include <string>

#include "engine/EngineTexts.h"
#include "engine/Math.h"

struct AppConfig {
    std::string name;         // the folder of its saves
    std::string windowTitle;  // the desktop window's title
    std::string windowIcon;   // the desktop window's icon picture, below the assets
    Vector2 referenceSize;    // the canvas the layout was authored for; the world camera frames it
    std::string worldCamera;  // the object whose camera draws and picks the world
    EngineTextTable texts;    // the engine's log lines in the game's language (EngineTexts::Use)
};

// The configuration of the game that links the engine, defined by that game. An engine made
// without one in its options takes this.
AppConfig GameAppConfig();
