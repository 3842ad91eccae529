// The console collector: runs in its program folder until a group brings nothing new.
#include "run/collector_run.h"

int main() { return lorvik::collector::collector_main(); }
