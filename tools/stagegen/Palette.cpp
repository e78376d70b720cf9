/*
 * Holds the hand-written colour table and turns it into Palette values that are looked up by name.
 * The table is built on the first call of Palettes and kept for the life of the program;
 * PaletteByName searches it and hands out references into it. PickPalette works on a copy, chosen
 * and tinted with the caller's Rng, so the shared table stays as written and the same Rng state
 * with the same names gives the same palette again.
 */
#include "Palette.h"

#include <stdexcept>

namespace ts::stagegen {

namespace {

// Colours are taken from v strictly by position, 25 in all: 8 for sky, land and water, 3 for
// leaves, 8 accents, 2 for cloud and sun, 4 for rooms. Swapping two assignments below, or two
// numbers in a table row, puts colours in the wrong field without any error.
Palette Make(std::string name, std::vector<uint32_t> v, bool night) {
    // v: skyTop skyBottom far mid ground groundDark water waterDeep leaf*3 accent*8 cloud sun
    //    wall wallAlt floor wood
    Palette p;
    p.name = std::move(name);
    size_t i = 0;
    // The checked at() makes a row with fewer than 25 colours throw std::out_of_range; surplus
    // colours in a longer row would go unread.
    auto next = [&] { return Hex(v.at(i++)); };
    p.skyTop = next();
    p.skyBottom = next();
    p.far = next();
    p.mid = next();
    p.ground = next();
    p.groundDark = next();
    p.water = next();
    p.waterDeep = next();
    for (auto& c : p.foliage) c = next();
    for (auto& c : p.accents) c = next();
    p.cloud = next();
    p.sun = next();
    p.wall = next();
    p.wallAlt = next();
    p.floor = next();
    p.wood = next();
    p.night = night;
    return p;
}

// The names are the lookup keys and have to stay unique, because PaletteByName returns the first
// match.
std::vector<Palette> Build() {
    std::vector<Palette> all;
    all.push_back(Make("spring meadow", {0x7EC8F0, 0xDDF3FF, 0xB4DDA0, 0x8CCB6E, 0x74BD58, 0x56A147, 0x5BB8E8,
                                         0x3C8FC6, 0x5DB85A, 0x3F9E4C, 0x8CD36B, 0xFF7A59, 0xFFC83D, 0xF48FB1,
                                         0x9575CD, 0x4FC3F7, 0xFF9F43, 0xE85D75, 0x2BB3A3, 0xFFFFFF, 0xFFD54A,
                                         0xFFF1DC, 0xFCE0BC, 0xD9A86C, 0xB5793F},
                       false));
    all.push_back(Make(
        "summer", {0x3FA9F5, 0xBFE6FF, 0x9FD49A, 0x6FBF5E, 0x5CB04B, 0x418F3D, 0x3AA7E0, 0x1F7DB8, 0x49A84F,
                   0x2E8B45, 0x7CCB5B, 0xF25C54, 0xFFCB47, 0x3D9BE9, 0xA66DD4, 0xFF8C42, 0x2EC4B6, 0xF77FBE,
                   0x7BD389, 0xFFFFFF, 0xFFE066, 0xE8F6FF, 0xCDE9F7, 0xE0B483, 0xA86B3C},
        false));
    all.push_back(Make(
        "autumn", {0x8EC3E0, 0xF6E3C6, 0xE0B07A, 0xCF8F4E, 0xC29A4E, 0x9C7A3A, 0x6BA3C8, 0x457EA6, 0xE0793A,
                   0xC9502F, 0xF2B23E, 0x7B4B94, 0x2E86AB, 0xF7C548, 0xE4572E, 0x76B041, 0xA23B72, 0x3F88C5,
                   0xFFB5A7, 0xFFF8EE, 0xFFCF6B, 0xF7E6CF, 0xEBCFA8, 0xB9804D, 0x8C5A34},
        false));
    all.push_back(Make(
        "sunset", {0x6A5A9E, 0xFFB37A, 0xA87AA6, 0xC98A8E, 0x6F9858, 0x557A48, 0x8E86C8, 0x5F5B9E, 0x5B8C52,
                   0x466F47, 0x7FA65E, 0xFF6B6B, 0xFFD166, 0x4ECDC4, 0xC06C84, 0xF8A05B, 0x6C5B7B, 0x35A7FF,
                   0xFFE3A3, 0xFFD7C4, 0xFFD27A, 0xFBE1D3, 0xF2C6B4, 0xC98B6B, 0x8E5B46},
        false));
    all.push_back(Make(
        "night", {0x121A3E, 0x3E4C84, 0x2E3C68, 0x33476E, 0x2E5A52, 0x214239, 0x2A4F7A, 0x1B355A, 0x2F6B55,
                  0x245446, 0x3F7E63, 0xFF8A65, 0xFFD54F, 0xF06292, 0xBA68C8, 0x4DD0E1, 0x81C784, 0xFFB74D,
                  0x7986CB, 0x5A6594, 0xFFF3C4, 0x3A4470, 0x323B63, 0x6B5A60, 0x4E4048},
        true));
    all.push_back(Make(
        "seaside", {0x49B4EA, 0xE4F7FF, 0x9AD7E4, 0x7CC6C9, 0xF2D49B, 0xD7B274, 0x2C9FCF, 0x1A6FA3, 0x5CB85C,
                    0x3E9B57, 0x8FD06A, 0xFF6F59, 0xFFC93C, 0x2BB3A3, 0xFF9EAA, 0x3D7DD8, 0xF9844A, 0x8B6FD8,
                    0x54C6EB, 0xFFFFFF, 0xFFE07A, 0xE9F8FA, 0xCFEFF2, 0xE6C89A, 0xB08556},
        false));
    all.push_back(Make(
        "candy", {0xF7A8CF, 0xFFF0F7, 0xD3BDF2, 0xB8E6CF, 0xA9E5A4, 0x80CC8A, 0x8FD3FF, 0x5AAEE8, 0x7FD8A6,
                  0x5CC48E, 0xA6E38F, 0xFF6FA5, 0xFFD166, 0x6EC5FF, 0xB388FF, 0xFF9E6D, 0x4FD8B8, 0xFF5C8A,
                  0x9CE37D, 0xFFFFFF, 0xFFE98A, 0xFFEFF6, 0xFBD9EA, 0xF2C6A0, 0xC98D6A},
        false));
    all.push_back(Make(
        "winter", {0x9CC2E6, 0xEEF5FB, 0xC6D8EC, 0xDCE8F4, 0xF3F7FC, 0xC7D6E8, 0x7FB3D9, 0x4F86B5, 0x3E7F6E,
                   0x2F6A5B, 0x5C9C86, 0xE63946, 0xF4A261, 0x2A9D8F, 0x457B9D, 0xFFB703, 0x8E5AC8, 0xFF7A59,
                   0x43AA8B, 0xFFFFFF, 0xFFF0B8, 0xEAF1F8, 0xD7E3EF, 0xC9A27E, 0x8C6448},
        false));
    all.push_back(Make(
        "dawn", {0x8DB3E2, 0xFFD8C2, 0xB9A8D8, 0x9FC7A2, 0x86BE74, 0x67A05E, 0x86B7E0, 0x5A8CC0, 0x6AAE66,
                 0x4E9258, 0x9CCB78, 0xFF8066, 0xFFCF5C, 0x7A8CE0, 0xE680B0, 0x45BFA8, 0xF5A05A, 0xA77BD6,
                 0x5CB6F0, 0xFFF4EE, 0xFFE1A0, 0xFFF0E6, 0xF7DCCF, 0xD8A67C, 0xA5714D},
        false));
    all.push_back(Make(
        "tropical", {0x2CC0E8, 0xC6F3FF, 0x7FD1B9, 0x55BE8C, 0x4CB56A, 0x33944F, 0x1FB5C9, 0x11869E, 0x3DAE5B,
                     0x25904A, 0x7ED65A, 0xFF5E5B, 0xFFD23F, 0xEE4266, 0x540D6E, 0x3BCEAC, 0xFF9F1C, 0x0EAD69,
                     0xF78FB3, 0xFFFFFF, 0xFFE45E, 0xFFF8E1, 0xFFE9B8, 0xD9A25F, 0xA36A33},
        false));
    all.push_back(Make("misty morning", {0xA7C4D4, 0xECEFEA, 0xB7C9C0, 0x9CB9A4, 0x88AE84, 0x6C9470, 0x8FB3C6,
                                         0x6690A8, 0x6E9E74, 0x55866A, 0x8CB888, 0xE07A5F, 0xF2CC8F, 0x81B29A,
                                         0x3D5A80, 0xE5989B, 0x9D8189, 0xF4A259, 0x5B8E7D, 0xFAFAF7, 0xFFF1C9,
                                         0xF1EEE6, 0xE3DED2, 0xC4A484, 0x8D6E55},
                       false));
    return all;
}

}  // namespace

// Built on first use, so a row that is too short throws from that call. The vector does not change
// afterwards, which lets callers keep references to its entries.
const std::vector<Palette>& Palettes() {
    static const std::vector<Palette> all = Build();
    return all;
}

const Palette& PaletteByName(const std::string& name) {
    for (const auto& p : Palettes())
        if (p.name == name) return p;
    // The match is exact, case included, and a miss throws instead of falling back to some default
    // look.
    throw std::runtime_error("unknown palette " + name);
}

Palette PickPalette(Rng& rng, const std::vector<std::string>& names) {
    // The list must hold at least one name. The name is drawn before the jitter; changing the
    // order or number of draws here would also change whatever the caller draws next from the same
    // Rng.
    Palette p = PaletteByName(rng.Pick(names));
    // One shift is drawn for the whole palette, so the accents move together and keep their
    // contrast.
    const double jitter = rng.Uniform(-7, 7);
    for (auto& c : p.accents) c = HueShift(c, jitter);
    // Leaves get 0.6 of the shift: a jitter of 5 moves accents by 5 and foliage by 3. Sky, ground,
    // water and room colours keep their table values.
    for (auto& c : p.foliage) c = HueShift(c, jitter * 0.6);
    return p;
}

}  // namespace ts::stagegen
