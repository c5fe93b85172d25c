# The level's scene helpers and the route checkpoints, compiled into tb_level.
set(TB_LEVEL_HELPER_SOURCES
  gecikme.cpp geciktirpark.cpp kargo.cpp sistem.cpp kapat.cpp dikiz.cpp kameraacisi.cpp
  trailer_coupling.cpp baglama.cpp TrailerAttachPoint.cpp testotuz.cpp Teleporter.cpp markers.cpp
  Checkpoint.cpp CheckpointManager.cpp FlashLight.cpp
  LevelRules.cpp TrafficPath.cpp GiftPickup.cpp NightLook.cpp
)
