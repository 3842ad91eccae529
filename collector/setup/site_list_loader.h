// The fixed-site list (sitelist.txt) of the working folder: the sites a fixed-site task searches.
#pragma once

namespace lorvik::collector {

// Reads sitelist.txt into processState.SearchWebsitelist (entry 0 empty); 0 also when the file is missing.
int InitializeSearchWebsiteFromText();

}  // namespace lorvik::collector
