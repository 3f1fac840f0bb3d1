#include "cad/entities/base/kxdefs.h"
