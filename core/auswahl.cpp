#include "core/auswahl.h"
