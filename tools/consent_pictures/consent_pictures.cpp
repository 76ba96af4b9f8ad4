// Draws the consent screen's three pictures (splash, unticked page, ticked page) and writes them
// as JPEG files into the given folder. Build and run with make_consent_pictures.sh.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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
    int down = 0; // pixels everything drawn is moved down by

    void Fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
        y += down;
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
    // A filled polygon (even-odd rule), tested at each pixel's centre.
    struct P {
        float x, y;
    };
    void Poly(const std::vector<P>& points, Uint8 r, Uint8 g, Uint8 b) {
        float y0 = 1e9f, y1 = -1e9f;
        for (const P& p : points) {
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        for (int y = std::max(0, static_cast<int>(y0)); y <= std::min(kHeight - 1, static_cast<int>(y1));
             ++y) {
            const float cy = y + 0.5f;
            std::vector<float> xs;
            for (size_t i = 0; i < points.size(); ++i) {
                const P a = points[i], c = points[(i + 1) % points.size()];
                if ((a.y <= cy) != (c.y <= cy)) xs.push_back(a.x + (cy - a.y) / (c.y - a.y) * (c.x - a.x));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                const int from = static_cast<int>(std::ceil(xs[i] - 0.5f)),
                          to = static_cast<int>(std::floor(xs[i + 1] - 0.5f));
                if (to >= from) Fill(from, y, to - from + 1, 1, r, g, b);
            }
        }
    }
    // A bar `width` pixels thick from one point to another, square-ended.
    void Bar(P a, P c, float width, Uint8 r, Uint8 g, Uint8 b) {
        const float dx = c.x - a.x, dy = c.y - a.y, n = std::hypot(dx, dy);
        const float ox = -dy / n * width / 2, oy = dx / n * width / 2;
        Poly({{a.x + ox, a.y + oy}, {c.x + ox, c.y + oy}, {c.x - ox, c.y - oy}, {a.x - ox, a.y - oy}}, r, g,
             b);
    }
    void Disc(float cx, float cy, float radius, Uint8 r, Uint8 g, Uint8 b) {
        std::vector<P> ring;
        for (int i = 0; i < 32; ++i) {
            const float t = 6.2831853f * i / 32;
            ring.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
        }
        Poly(ring, r, g, b);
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
    // A crawler excavator side on, facing right, its bucket curled in: the track with its
    // rollers, the upper with counterweight, hood and cab, and the boom, stick and bucket on
    // their rams. Charcoal on the warm ground, so it reads as a shape from across the room.
    const Uint8 k = 42, rail = 30, roller = 92, ram = 170;
    c.down = 24;                           // clear of the title's second line
    c.Fill(240, 424, 480, 6, 150, 85, 15); // the ground it stands on
    c.Fill(322, 376, 276, 48, rail, rail, rail);
    c.Disc(322, 400, 24, rail, rail, rail);
    c.Disc(598, 400, 24, rail, rail, rail);
    c.Disc(326, 400, 15, roller, roller, roller);
    c.Disc(594, 400, 15, roller, roller, roller);
    for (int i = 0; i < 5; ++i)
        c.Disc(372 + i * 44, 410, 9, roller, roller, roller);
    c.Fill(300, 368, 320, 8, 55, 55, 55);  // the track's top run
    c.Fill(400, 354, 140, 14, 55, 55, 55); // the slewing ring
    // The upper: counterweight rounded at the back, engine hood, and the cab at the front left.
    c.Poly({{318, 354}, {312, 318}, {330, 300}, {470, 300}, {470, 296}, {560, 296}, {572, 330}, {566, 354}},
           k, k, k);
    c.Fill(340, 308, 110, 6, 245, 180, 20); // a yellow stripe down the hood
    c.Poly({{472, 298}, {474, 228}, {526, 228}, {552, 262}, {552, 298}}, k, k, k);
    c.Poly({{482, 292}, {484, 238}, {520, 238}, {542, 266}, {542, 292}}, 150, 200, 230);
    c.Fill(508, 238, 5, 54, k, k, k); // the door pillar
    // Boom up and forward in two straight runs, stick down to the bucket.
    c.Bar({552, 330}, {628, 236}, 34, k, k, k);
    c.Bar({624, 240}, {712, 210}, 30, k, k, k);
    c.Disc(712, 212, 17, k, k, k);
    c.Bar({712, 212}, {770, 344}, 22, k, k, k);
    // Rams: the boom's from the upper, the stick's along the boom, the bucket's along the stick.
    c.Bar({560, 344}, {604, 290}, 9, ram, ram, ram);
    c.Bar({640, 222}, {700, 188}, 8, ram, ram, ram);
    c.Bar({722, 196}, {776, 318}, 7, ram, ram, ram);
    // The bucket, curled, its teeth toward the track.
    c.Poly({{758, 338}, {792, 336}, {810, 366}, {800, 400}, {770, 412}, {748, 398}, {760, 372}}, k, k, k);
    for (int i = 0; i < 3; ++i)
        c.Poly({{750.0f + i * 3, 392.0f + i * 4},
                {738.0f + i * 3, 396.0f + i * 4},
                {752.0f + i * 3, 400.0f + i * 4}},
               k, k, k);
    c.down = 0;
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

bool SameBytes(const std::string& a, const std::string& b) {
    std::FILE* fa = std::fopen(a.c_str(), "rb");
    std::FILE* fb = std::fopen(b.c_str(), "rb");
    bool same = fa && fb;
    while (same) {
        const int ca = std::fgetc(fa), cb = std::fgetc(fb);
        same = ca == cb;
        if (ca == EOF || cb == EOF) break;
    }
    if (fa) std::fclose(fa);
    if (fb) std::fclose(fb);
    return same;
}

} // namespace

// consent_pictures FOLDER              writes the pictures into FOLDER
// consent_pictures --check FOLDER SCRATCH  exits 1 when FOLDER's pictures differ from what this
//                                          draws (drawn into the folder SCRATCH to compare)
int main(int argc, char** argv) {
    const bool check = argc == 4 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: consent_pictures FOLDER | consent_pictures --check FOLDER SCRATCH\n");
        return 2;
    }
    const std::string folder = check ? argv[3] : argv[1];
    const char* names[] = {"UserSplash.jpg", "ConsentS1.jpg", "ConsentS2.jpg"};
    const bool ok = Write(folder, names[0], DrawSplash) &&
                    Write(folder, names[1], [](Canvas& c) { DrawConsentPage(c, false); }) &&
                    Write(folder, names[2], [](Canvas& c) { DrawConsentPage(c, true); });
    if (!ok || !check) return ok ? 0 : 1;
    bool same = true;
    for (const char* name : names)
        if (!SameBytes(std::string(argv[2]) + "/" + name, folder + "/" + name)) {
            std::fprintf(stderr,
                         "%s/%s is out of date; run tools/consent_pictures/make_consent_pictures.sh\n",
                         argv[2], name);
            same = false;
        }
    return same ? 0 : 1;
}
