#pragma once

#include "pointer/dialog.h"
#include "shell/list.h"
