# The layers of the collector, bottom up: each folder of collector/ and the folders its files
# may include. The build lists the folders' sources in this order and the layer check reads
# the same table, so the order is written down once.
#
#   0 OS boundary   platform
#   1 helpers       util
#   2 core          core
#   3 services      fetch, times, store (the results store: standard library and database
#                   clients only, so other programs can link it alone)
#   4 stages        setup, then the pipeline collect -> cut -> fulltext -> dedupe -> judge -> report
#   5 run           run (and main.cpp beside the folders)
#
# A stage includes itself and the layers below it, never another stage; only run/ wires the
# stages together.
set(LORVIK_COLLECTOR_FOLDERS platform util core fetch times store setup collect cut fulltext dedupe judge report run)

set(_lorvik_below_stages fetch times store core util platform)
set(LORVIK_LAYER_ALLOWS_platform platform)
set(LORVIK_LAYER_ALLOWS_util util platform)
set(LORVIK_LAYER_ALLOWS_core core util platform)
set(LORVIK_LAYER_ALLOWS_fetch fetch core util platform)
set(LORVIK_LAYER_ALLOWS_times times core util platform)
set(LORVIK_LAYER_ALLOWS_store store platform)
foreach(_stage setup collect cut fulltext dedupe judge report)
  set(LORVIK_LAYER_ALLOWS_${_stage} ${_stage} ${_lorvik_below_stages})
endforeach()
set(LORVIK_LAYER_ALLOWS_run ${LORVIK_COLLECTOR_FOLDERS})
# main.cpp, at the top of collector/, belongs to the run layer.
set(LORVIK_LAYER_ALLOWS_. ${LORVIK_COLLECTOR_FOLDERS})
