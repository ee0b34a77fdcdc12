#pragma once

#include "shell/list.h"
