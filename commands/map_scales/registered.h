// Every scale of the map, one line each in the order of their ids, which is
// the order of the options' dialog: the record its own file in this folder
// defines. A new scale is a new file here and a line at the end.
// Included by commands/map_scale_registry.cpp only, with CORVANA_MAP_SCALE defined.
CORVANA_MAP_SCALE(kLinearScale)
CORVANA_MAP_SCALE(kMeanVarianceScale)
CORVANA_MAP_SCALE(kManualScale)
CORVANA_MAP_SCALE(kQuantileScale)
CORVANA_MAP_SCALE(kNaturalBreaksScale)
CORVANA_MAP_SCALE(kRoundScale)
CORVANA_MAP_SCALE(kHeadTailScale)
CORVANA_MAP_SCALE(kPercentileScale)
CORVANA_MAP_SCALE(kBoxMapScale)
CORVANA_MAP_SCALE(kStandardDeviationScale)
CORVANA_MAP_SCALE(kLogarithmicScale)
CORVANA_MAP_SCALE(kUniqueValueScale)
