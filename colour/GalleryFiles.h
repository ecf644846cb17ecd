#pragma once
// Where the colouring book keeps its pictures: PNG files named by the local date and time of
// saving in the data folder's "GalleryImage".
#include <string>

#include "platform/core/datetime.h"

namespace colour {

// The persistent data folder + "/GalleryImage".
std::string galleryFolder();
// "yyyy-dd-M-HH-mm-ss.png": 5 March 2024 at 14:07:09 is "2024-05-3-14-07-09.png".
std::string galleryFileName(const pf::DateTime& savedAt);
// A path in `folder` that names no file yet: the plain name, else with "-2", "-3", ... before
// ".png", so a save never replaces an earlier picture.
std::string newGalleryPath(const std::string& folder, const pf::DateTime& savedAt);

}  // namespace colour
