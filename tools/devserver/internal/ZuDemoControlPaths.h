#pragma once
// ZuDemoControlPaths: the demo organisation's control surface on loopback,
// /control/<name> by GET or POST, each path one of the organisation's
// in-process controls (see the demo folder's README for the paths).
//
//   ZuDemoControlPaths::addTo(demo);   // before demo.start()

class ZuDemoOrganisation;

class ZuDemoControlPaths {
 public:
  // Adds the paths to the organisation's server. Does not take ownership of
  // `demo`, which must outlive its server.
  static void addTo(ZuDemoOrganisation& demo);
};
