// Headers of layers that korvel_core links: found.
#include <core/Buttons.h>
#include "db/Connection.h"
