#include "engine/render/null_renderer.h"
