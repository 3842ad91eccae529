// Ending the connections a local server accepted. An HTTP server that keeps connections alive
// would, when stopped, wait until every idle client gives up; shutting the accepted sockets
// down lets its workers finish at once.
#pragma once

namespace lorvik::platform {

// Shuts down (both directions) every connected TCP socket of this process whose local port is
// port, that is the connections a server listening on port accepted. The listening socket and
// the process's own outgoing connections to that port are left alone.
void end_accepted_connections(int port);

}  // namespace lorvik::platform
