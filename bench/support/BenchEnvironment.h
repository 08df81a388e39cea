#pragma once

// Prepares the process for measuring windows headless: the offscreen platform, the Persian
// locale the sign-in window checks for, and private settings and runtime folders so the
// user's own settings and locks stay out of it.
void prepareBenchEnvironment();
