// SPDX-License-Identifier: MIT
#include "mix_description.h"

#include "compositing.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace mixer {
namespace {

constexpr std::array<const char *, 3> kPrimaryNames = {"red", "green", "blue"};
// Indexed by which primaries are lit: bit 0 red, bit 1 green, bit 2 blue.
constexpr std::array<const char *, 8> kColorNames = {"black", "red",     "green", "yellow",
                                                     "blue",  "magenta", "cyan",  "white"};
constexpr unsigned kAllThree = 7;
constexpr int kDimBelow = 128; // a colour whose brightest primary is below half is "dark"

std::string numbers(platform::ColorValue color)
{
    return std::to_string(color.red()) + ", " + std::to_string(color.green()) + ", " +
           std::to_string(color.blue());
}

std::string capitalised(std::string text)
{
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = char(text[0] - 'a' + 'A');
    return text;
}

int level(platform::ColorValue fill)
{
    return std::max({fill.red(), fill.green(), fill.blue()});
}

// Calls visit(discs, colour) for every region, the discs that make it as bits in channel
// order: each disc alone, then each overlap of two, then the centre.
template <class Visit>
void forEachRegion(platform::ColorValue background, const DiscFills &fills, Visit visit)
{
    for (int count = 1; count <= 3; ++count) {
        for (unsigned discs = 1; discs <= kAllThree; ++discs) {
            if (std::popcount(discs) != count)
                continue;
            std::vector<platform::ColorValue> covering;
            for (std::size_t d = 0; d < fills.size(); ++d) {
                if (discs & (1u << d))
                    covering.push_back(fills[d]);
            }
            visit(discs, compositeColor(background, covering));
        }
    }
}

// "red disc alone", "red and green overlap", "all three overlap".
std::string regionName(unsigned discs)
{
    std::vector<std::string> names;
    for (std::size_t d = 0; d < kPrimaryNames.size(); ++d) {
        if (discs & (1u << d))
            names.emplace_back(kPrimaryNames[d]);
    }
    if (names.size() == 1)
        return names[0] + " disc alone";
    if (names.size() == 2)
        return names[0] + " and " + names[1] + " overlap";
    return "all three overlap";
}

// "Red disc 229", "Yellow 229, 255, 0", "Yellow now green 0, 255, 0".
std::string spokenRegion(unsigned discs, platform::ColorValue color)
{
    if (std::popcount(discs) == 1) {
        return capitalised(kPrimaryNames[std::countr_zero(discs)]) + " disc " +
               std::to_string(level(color));
    }
    const std::string fullName = kColorNames[discs];
    const std::string shown = colorName(color);
    return capitalised(fullName) + (shown == fullName ? "" : " now " + shown) + " " +
           numbers(color);
}

std::string speakRegions(platform::ColorValue background, const DiscFills &fills, unsigned disc,
                         bool partOf)
{
    std::string text;
    forEachRegion(background, fills, [&](unsigned discs, platform::ColorValue color) {
        if (((discs & disc) != 0) != partOf)
            return;
        // Appended piece by piece: GCC 12 at -O3 reads a string built as "" + temporary as an
        // overlapping copy and warns (-Wrestrict), wrongly.
        if (!text.empty())
            text += ' ';
        text += spokenRegion(discs, color);
        text += '.';
    });
    return text;
}

} // namespace

std::string colorName(platform::ColorValue color)
{
    const unsigned lit =
        (color.red() ? 1u : 0u) | (color.green() ? 2u : 0u) | (color.blue() ? 4u : 0u);
    const bool dim = level(color) < kDimBelow;
    if (lit == kAllThree && dim)
        return "gray";
    return (dim && lit != 0 ? "dark " : "") + std::string(kColorNames[lit]);
}

std::string describeMix(platform::ColorValue background, const DiscFills &fills)
{
    std::string text;
    for (std::size_t d = 0; d < fills.size(); ++d)
        text += capitalised(kPrimaryNames[d]) + " level " + std::to_string(level(fills[d])) + ". ";
    forEachRegion(background, fills, [&](unsigned discs, platform::ColorValue color) {
        text += capitalised(regionName(discs)) + ": " + colorName(color) + " (" + numbers(color) +
                "). ";
    });
    text.pop_back();
    return text;
}

std::string speakRegionsOf(std::size_t disc, platform::ColorValue background,
                           const DiscFills &fills)
{
    return speakRegions(background, fills, 1u << disc, true);
}

std::string speakRegionsBeside(std::size_t disc, platform::ColorValue background,
                               const DiscFills &fills)
{
    return speakRegions(background, fills, 1u << disc, false);
}

} // namespace mixer
