#pragma once

// Resident memory of this process in MiB (0 where the system does not tell).
double residentMiB();
