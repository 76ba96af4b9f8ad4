// Draws the consent screen's three pictures (splash, unticked page, ticked page) and writes them
// as JPEG files into the given folder. Build and run with make_consent_pictures.sh.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

struct Glyph {
    char c;
    const char* rows[7];
};

// A 5 x 7 pixel font, enough for the pictures' words.
constexpr Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'-', {".....", ".....", ".....", ".###.", ".....", ".....", "....."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

struct Canvas {
    SDL_Surface* surface;

    void Fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        SDL_Rect rect{x, y, w, h};
        SDL_FillRect(surface, &rect, SDL_MapRGB(surface->format, r, g, b));
    }
    void Frame(int x, int y, int w, int h, int thickness, Uint8 r, Uint8 g, Uint8 b) {
        Fill(x, y, w, thickness, r, g, b);
        Fill(x, y + h - thickness, w, thickness, r, g, b);
        Fill(x, y, thickness, h, r, g, b);
        Fill(x + w - thickness, y, thickness, h, r, g, b);
    }
    // Writes upper-case text with its left edge at x; `scale` pixels per font pixel.
    void Text(int x, int y, const char* text, int scale, Uint8 r, Uint8 g, Uint8 b) {
        for (const char* p = text; *p; ++p, x += 6 * scale) {
            for (const Glyph& glyph : kFont) {
                if (glyph.c != *p) continue;
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (glyph.rows[row][col] == '#')
                            Fill(x + col * scale, y + row * scale, scale, scale, r, g, b);
            }
        }
    }
    void Centred(int y, const char* text, int scale, Uint8 r, Uint8 g, Uint8 b) {
        const int width = static_cast<int>(std::strlen(text)) * 6 * scale - scale;
        Text((kWidth - width) / 2, y, text, scale, r, g, b);
    }
    // A vertical blend from one colour to another.
    void Gradient(Uint8 r0, Uint8 g0, Uint8 b0, Uint8 r1, Uint8 g1, Uint8 b1) {
        for (int y = 0; y < kHeight; ++y) {
            const float t = static_cast<float>(y) / (kHeight - 1);
            auto mix = [t](Uint8 a, Uint8 c) { return static_cast<Uint8>(a + (c - a) * t); };
            Fill(0, y, kWidth, 1, mix(r0, r1), mix(g0, g1), mix(b0, b1));
        }
    }
};

void DrawSplash(Canvas& c) {
    c.Gradient(250, 190, 40, 200, 110, 20);
    // An excavator in blocks: tracks, cab, boom, arm and bucket.
    c.Fill(330, 380, 300, 40, 40, 40, 40);
    c.Fill(360, 300, 170, 80, 60, 60, 60);
    c.Fill(380, 315, 60, 45, 150, 200, 230);
    c.Fill(520, 250, 150, 28, 60, 60, 60);
    c.Fill(650, 250, 26, 120, 60, 60, 60);
    c.Fill(620, 360, 70, 36, 40, 40, 40);
    c.Centred(90, "GROUNDWORKS", 10, 30, 30, 30);
    c.Centred(190, "HEAVY MACHINES AT WORK", 4, 50, 40, 20);
    c.Centred(470, "LOADING", 4, 30, 30, 30);
}

void DrawConsentPage(Canvas& c, bool ticked) {
    c.Gradient(30, 60, 90, 15, 30, 50);
    c.Fill(80, 50, 800, 440, 245, 245, 240);
    c.Centred(80, "YOUR PRIVACY", 7, 30, 60, 90);
    c.Centred(170, "WE SHOW ADS TO KEEP GROUNDWORKS FREE.", 3, 40, 40, 40);
    c.Centred(205, "ADS CAN BE PERSONALISED WITH YOUR CONSENT.", 3, 40, 40, 40);
    c.Centred(240, "YOU CAN CHANGE YOUR MIND AT ANY TIME.", 3, 40, 40, 40);
    c.Frame(190, 290, 44, 44, 5, 30, 60, 90);
    if (ticked) {
        c.Fill(202, 302, 20, 20, 40, 150, 60);
    }
    c.Text(255, 298, "SHOW ME PERSONALISED ADS", 4, 30, 30, 30);
    c.Fill(380, 380, 200, 70, 40, 150, 60);
    c.Text(456, 398, "OK", 6, 255, 255, 255);
    c.Text(100, 462, "PRIVACY POLICY", 2, 30, 60, 160);
}

bool Write(const std::string& folder, const char* name, void (*draw)(Canvas&)) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) return false;
    Canvas canvas{surface};
    draw(canvas);
    const std::string file = folder + "/" + name;
    const bool ok = IMG_SaveJPG(surface, file.c_str(), 85) == 0;
    SDL_FreeSurface(surface);
    if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", file.c_str(), IMG_GetError());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: consent_pictures FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const bool ok = Write(folder, "UserSplash.jpg", DrawSplash) &&
                    Write(folder, "ConsentS1.jpg", [](Canvas& c) { DrawConsentPage(c, false); }) &&
                    Write(folder, "ConsentS2.jpg", [](Canvas& c) { DrawConsentPage(c, true); });
    return ok ? 0 : 1;
}
