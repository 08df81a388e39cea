#include "Leftovers.h"

#include <vector>

namespace {

std::vector<Leftovers::Settle> &pending()
{
    static std::vector<Leftovers::Settle> settles;
    return settles;
}

} // namespace

namespace Leftovers {

void add(Settle settle)
{
    pending().push_back(std::move(settle));
}

void settleAll()
{
    // Taken first, so that a settling that adds another cannot disturb the loop.
    std::vector<Settle> settles;
    settles.swap(pending());
    for (const Settle &settle : settles)
        settle();
}

} // namespace Leftovers
