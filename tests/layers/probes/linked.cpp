// Headers of layers that korvel_core links: found.
#include "db/Connection.h"
#include <core/Buttons.h>
