/*
 * Builds the welcome window's title and page text by joining the product name, the version and the
 * contact addresses with fixed sentences. WelcomeText puts CR LF between lines and an empty line
 * between blocks.
 */
#include "info/welcome_text.h"

#include "base/product.h"
#include "info/build_settings.h"

namespace qz::info {

std::string WelcomeTitle() { return std::string("Welcome to ") + kProductName + " " + kVersionText + "."; }

std::string WelcomeText() {
  const std::string n = "\r\n";
  const std::string product = std::string(kProductName) + " " + kVersionText;
  std::string s = "Thank you for installing " + product + ".  " +
                  "Zavad is the ultimate blending of math, color, motion and creation." + n + n;
  s += "Please consider the following:" + n;
  s += "*   The Product has been modified to work on Windows Vista." + n;
  s += "*   The Factory settings have been optimized for a 1.7 GHz CPU." + n;
  s += "*   Disable mouse-move sensitivity from menu:  Edit-> Advanced Settings." + n;
  s += "*   This product is provided 'as is' without warranty of any kind." + n;
  s += n;
  s += "*   Features in " + product + ":" + n;
  // Each feature becomes its own line, in the order listed here, indented six spaces with a dash,
  // so adding a feature needs only a new string in this list.
  for (const char* feature : {
           "Capture Video Files from Animation.",
           "Set Custom Color Filtering Effects.",
           "Blend Animation with Windows Desktop",
           "Select from various display resolutions.",
           "Works on Microsoft Windows 98 / 2000 / ME / XP / Vista.",
           "Specify Hue Cone properties including colors and intensity.",
           "Capture images to Windows Clipboard and Image Files.",
           "Set Windows Desktop Wallpaper to displayed graphic effects.",
           "Cycle through Template / Themes in a Windows Directory.",
           "Major Performance Enhancement in True Color - 32 bpp Mode.",
           "International / Regional Settings supported.",
           "Travel through the World of Zavad.",
       }) {
    s += std::string("      -  ") + feature + n;
  }
  // The empty line ends the feature block; the contact block after it ends with one more empty
  // line, then "Cheers." with no break after it.
  s += n;
  s += "*   Contact the author with comments, questions or suggestions:" + n;
  s += std::string("      -   email:        ") + AuthorMailAddress + n;
  s += std::string("      -   Home:       ") + HomePageAddress + n;
  s += std::string("      -   FAQ:          ") + FaqPageAddress + n;
  s += "      This information can be found in the About Box from the Help menu." + n;
  s += n;
  s += "Cheers.";
  return s;
}

}  // namespace qz::info
