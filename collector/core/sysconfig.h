// The collector's run parameters, read once at start from serverconfig.xml by the setup stage.
#pragma once

#include <string>
#include <vector>

namespace lorvik::collector {

struct SysConfig {
  int listen_port = 0;
  int max_tcp_conns = 0;
  std::string dbservertype;
  std::string dbname;
  std::string dbservername;
  std::string dbuser;
  std::string dbpwd;
  int max_searchtask_num = 0;          // task slots of the task list
  int memberEngineCount = 0;           // not in the file: number of loaded engines
  int timeinterval = 0;                // seconds between two groups
  int taskthreshold = 0;               // growth of a task's wait after a pass without new rows
  int taskinitruntime = 0;             // initial wait interval of every task
  int nextpagenum = 0;                 // next result pages per condition, at most 9
  std::string outputtype;              // "Newtable" switches the add/del commands off
  int maxruleresultcount = 0;          // result items per engine slot of a task
  std::vector<std::string> proxyList;  // at most 100 entries from webproxylist
  int proxyCount = 0;
  int GatherID = 0;
  int FullTextThreadNum = 0;  // 1..15
  int MinTitleLength = 0;
  int MinTextLength = 0;
  int Maintextflag = 0;
  int Enabled = 0;
  std::string usagecountserver;    // host[:port] of the usage-count request; empty = none
  std::string spreadsheet;         // program that opens the reports; empty = look on PATH; "none"
  std::string twittersearchurl;    // recent-search endpoint of the microblog search; empty = not configured
  std::string twitterbearertoken;  // its bearer token; never printed or logged
  int fetchtimeout = 0;            // seconds a page request may take at most; 0 = the built-in time-outs
};

}  // namespace lorvik::collector
