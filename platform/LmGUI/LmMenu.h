#pragma once
#include "LmWidgets.h"
