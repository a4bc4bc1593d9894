#pragma once
#include "LmGUI/LmWidgets.h"
