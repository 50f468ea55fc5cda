// picturegen <fonts folder> <output folder>
// Draws the editor's pictures and writes background.png, eq-gain-bkg.png,
// button.png and q-select.png into the output folder.
#include <exception>
#include <functional>
#include <iostream>

#include "Backdrop.h"
#include "ControlPictures.h"
#include "PictureCanvas.h"
#include "PngFile.h"

namespace {

using namespace picturegen;

void Make(const Fonts& fonts, const std::string& path, int width, int height,
          const std::function<void(const PictureCanvas&)>& draw) {
    // Each picture gets its own canvas at the size its layout expects, freed once written. The
    // fonts are shared across canvases.
    PictureCanvas canvas(width, height, fonts);
    draw(canvas);
    WritePng(canvas.Surface(), path);
}

} // namespace

int main(int argc, char** argv) {
    // Exit code 2 means wrong arguments and 1 means any exception, such as a missing font or an
    // unwritable file. A failure stops the remaining pictures, but files already written stay.
    if (argc != 3) {
        std::cerr << "usage: picturegen <fonts folder> <output folder>\n";
        return 2;
    }
    try {
        // Created before any canvas and destroyed after all of them, because each canvas keeps
        // only a reference to it.
        const Fonts fonts(argv[1]);
        const std::string out = argv[2];
        Make(fonts, out + "/background.png", 700, 600, DrawBackdrop);
        Make(fonts, out + "/eq-gain-bkg.png", 69, 69, DrawGainDisc);
        Make(fonts, out + "/button.png", 56, 112, DrawSwitch);
        Make(fonts, out + "/q-select.png", 100, 138, DrawBandwidthSelector);
    } catch (const std::exception& failure) {
        std::cerr << "picturegen: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
