#pragma once

namespace engine {

class Console;

// The timelines' console commands:
//   timeline                      -> ok [{"path":..,"timeline":..,"state":"Playing","time":..,"duration":..,"wrap":..}]
//                                    (every timeline player of the active scene, inactive ones too)
//   timeline PATH                 -> that player with its tracks: binding and the clips under the play head
//                                    with their weights
//   timeline PATH play|pause|resume|stop|evaluate, timeline PATH time SECONDS
//                                 -> does it and answers the player as `timeline PATH` does
void registerTimelineCommands(Console& console);

} // namespace engine
