#pragma once
#include "LmGUI/LmDialog.h"
