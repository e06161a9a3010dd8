# The engine's folders, lowest first. A folder may include the headers of the folders before
# it, never those of a folder after it, so no two folders include each other.
#
# Outside its own folder (in the other folders, the framework, the game, the executables and
# the benchmarks) a folder is used through its public headers, listed here; the rest are its
# own, and its tests may include any of them. cmake/CheckEngineIncludes.cmake holds every
# build to both rules.
set(PLATFORM_FOLDERS serial core data input audio physics services render ui anim testing)

set(PLATFORM_SERIAL_API_FILES nrbf_error.h nrbf_reader.h nrbf_writer.h utf8.h)
set(PLATFORM_CORE_API_FILES
  application.h asset_cache.h asset_reader.h async_operation.h background_work.h component.h
  component_interface.h enabled_list.h engine_system.h frame_loop.h field_codec.h find_objects.h
  float_text.h guarded_call.h layer_names.h log.h math.h node.h node_walk.h object.h
  option_reader.h palette.h random.h
  reflect.h scene.h scratch_vector.h task.h time.h type_registry.h
)
set(PLATFORM_DATA_API_FILES
  action_list.h asset_files.h data_assets.h json_scene_reader.h prefab.h reference_table.h
  scene_format.h tree_reader.h
)
set(PLATFORM_INPUT_API_FILES gamepad.h input.h sdl_gamepads.h sdl_input.h touch_log.h)
set(PLATFORM_AUDIO_API_FILES
  audio_clip.h audio_mixer_group.h audio_source.h audio_system.h register_audio_types.h
)
set(PLATFORM_PHYSICS_API_FILES
  circle_collider_2d.h collider.h collider_2d.h collision.h collision_2d.h contact_listener.h physics.h
  physics_system.h register_physics_types.h rigidbody.h rigidbody_2d.h
)
set(PLATFORM_SERVICES_API_FILES
  ads_service.h analytics_sink.h asset_bundle.h atomic_file.h bundle_download.h bundle_prefab.h
  data_folder.h data_folder_lock.h device_info.h files_together.h local_clock.h local_notifications.h paths.h preferences.h
)
set(PLATFORM_RENDER_API_FILES
  camera.h gl_program.h gpu_resources.h line_renderer.h material.h mesh_renderer.h
  particle_system.h post_process_volume.h register_render_types.h render_queue.h render_scale.h
  render_system.h renderer.h scene_drawable.h screenshot.h shader_sources.h
  skinned_mesh_renderer.h sort_keeping_order.h texture.h
  trail_renderer.h vertex_attributes.h window_system.h
)
set(PLATFORM_UI_API_FILES
  ads_video_screen.h button.h canvas.h canvas_group.h event_system.h graphic.h image.h
  pointer_handlers.h rect.h rect_transform.h register_ui_types.h text.h toggle.h ui_elements.h
  ui_render_system.h
)
set(PLATFORM_ANIM_API_FILES animator.h register_anim_types.h)
set(PLATFORM_TESTING_API_FILES harness.h virtual_pad.h)
