#pragma once
#include "LmDialog.h"
