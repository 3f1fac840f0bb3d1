#include "edit/auswahl.h"
